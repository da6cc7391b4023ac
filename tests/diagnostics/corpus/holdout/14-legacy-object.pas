{ SPDX-License-Identifier: MIT }
type
  TRecordMode = (rmAppend, rmOverwrite, rmRotate);

  TJournalSettings = record
    FileName: string;
    Mode: TRecordMode;
    FlushEvery: Integer;
    Enabled: Boolean;
  end;

  { kept from the Turbo Pascal days }
  TLegacyPrinterSetup = object
    Port: string;
    LinesPerPage: Integer;
    FormFeed: Boolean;
  end;

var
  Journal: TJournalSettings;
