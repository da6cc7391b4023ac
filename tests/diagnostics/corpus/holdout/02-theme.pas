{ SPDX-License-Identifier: MIT }
type
  TThemeColors = record
    Background: TColor;
    Foreground: TColor;
    Selection: TColor;
  end;

  { Look of the whole application }
  TThemeSettings = record
    Name: string;
    Dark: Boolean;
    Colors: TThemeColors;
    UiFont: string;
    UiFontSize: Integer;
    UiFontStyle: TFontStyles;
    Accent: LongInt;
    CornerRadius: Single;
    AnimationsOn: Boolean;
  end;
