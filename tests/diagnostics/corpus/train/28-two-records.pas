{ SPDX-License-Identifier: MIT }
type
  TColumnLayout = record
    FieldName: string;
    Width: Integer;
    Visible: Boolean;
    Alignment: TAlignment;
  end;

  Grid_Options = record
    RowHeight: Integer;
    ShowHeader: Boolean;
    Columns: array of TColumnLayout;
    SortColumn: Integer;
    SortDescending: Boolean;
  end;
