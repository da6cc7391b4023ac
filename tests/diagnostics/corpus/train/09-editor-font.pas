{ SPDX-License-Identifier: MIT }
type
  TEditorAppearance = record
    FontName: string;
    FontSize: Integer;
    FontColor: TColor;
    FontStyle: TFontStyles;
    Charset: TFontCharset;
    BackColor: TColor;
    TabWidth: Byte;
    ShowLineNumbers: Boolean;
    WordWrap: Boolean;
    RightMargin: Integer;
  end;
