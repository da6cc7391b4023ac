{ SPDX-License-Identifier: MIT }
type
  generic TNamedValue<T> = record
    Name: string;
    Value: T;
  end;
  TNamedFlag = specialize TNamedValue<Boolean>;

  TPluginSettings = record
    SearchPath: string;
    LoadOnStartup: Boolean;
    Sandbox: TNamedFlag;
    MaxPlugins: Integer;
  end;

  TPluginRecordCache = class(TObject)
  public
    Loaded: Integer;
    FileName: string;
    procedure Clear;
  end;
