{ SPDX-License-Identifier: MIT }
TYPE
  TBarcodeSymbology = (bsCode128, bsEAN13, bsQRCode, bsDataMatrix, bsPDF417);
  TTextPlacement = (tpNone, tpBelow, tpAbove);

  TLabelFont = RECORD
    FaceName: STRING[31];
    SizePt: SINGLE;
    Styles: TFontStyles;
    Color: TColor;
  END;

  TLabelTemplate = RECORD
    TemplateName: STRING;
    WidthMm, HeightMm: DOUBLE;
    GapMm: DOUBLE;
    Columns: BYTE;
    Symbology: TBarcodeSymbology;
    ModuleWidth: SINGLE;
    HumanReadable: TTextPlacement;
    CaptionFont: TLabelFont;
    DataPrefix: STRING[10];
    Copies: WORD;
    Darkness: SHORTINT;       // -15..15, relative to the driver default
    NextSerial: CARDINAL;     { serials start at 3000000000 }
    BackColor: TColor;
    Rotate180: BOOLEAN;
  END;
