type
  TPluginKind = (pkImporter, pkExporter, pkTool, pkTheme);
  TLoadPolicy = (lpOnStartup, lpOnDemand, lpDisabled);

  TPluginVersion = packed record
    Major, Minor: Byte;
    Release: Word;
    Build: Cardinal;
  end;

  TPluginEntry = record
    Id: TGUID;
    Name: string;
    FileName: string;
    Kind: TPluginKind;
    Version: TPluginVersion;
    Policy: TLoadPolicy;
    Priority: SmallInt;       // lower loads first
    Installed: TDateTime;
    Checksum: Int64;
    Trusted: LongBool;
  end;

  TPluginRegistryOptions = record
    PluginDir: string;
    ScanSubfolders: Boolean;
    MaxPlugins: Word;
    LastScan: TDateTime;
    Entries: array[0..31] of TPluginEntry;
  end;

  // Loaded plugins, kept in load order.
  TPluginList<T: record> = class
  private
    FItems: array of T;
    FCount: Integer;
  public
    procedure Add(const Item: T);
    property Count: Integer read FCount;
  end;
