{ SPDX-License-Identifier: MIT }
{$H+}
type
  TCursorShape = (crBlock, crUnderline, crBar);

  TTerminalSettings = record
    Shell: string;
    Columns, Rows: Integer;
    FontName: string;
    FontSize: Integer;
    FontStyle: TFontStyles;
    Foreground: TColor;
    Background: TColor;
    Cursor: TCursorShape;
    ScrollbackLines:
      Integer;
    {$IFDEF UNIX}
    LoginShell: Boolean;
    {$ENDIF}
    BellVolume: Single;  // 0 = silent
  end;
