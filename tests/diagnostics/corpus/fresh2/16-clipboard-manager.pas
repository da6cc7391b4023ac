{ SPDX-License-Identifier: MIT }
type
  TPasteFormat = (pfAsIs, pfPlainText, pfTrimmed);

  TSnippet = record
    Caption: string;
    Text: string;
    Hotkey: Char;     // Ctrl+Alt+<Hotkey>
  end;

  { TClipboardManagerSettings }

  TClipboardManagerSettings = record
  private
    FHistorySize: Integer;
    procedure SetHistorySize(Value: Integer);
  public
    PopupPos: TPoint;
    PopupWidth, PopupHeight: Integer;
    HistoryWindowState: TWindowState;
    PasteFormat: TPasteFormat;
    IgnoreApps: TStringList;      // owned by the main form
    Snippets: TArray<TSnippet>;
    MaxItemKB: Word;
    KeepImages: Boolean;
    PurgeBefore: TDate;
    SearchAsYouType: Boolean;
    property HistorySize: Integer read FHistorySize write SetHistorySize;
  end;
