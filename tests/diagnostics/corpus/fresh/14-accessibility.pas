type
  TContrastTheme = (ctNone, ctHighContrastBlack, ctHighContrastWhite, ctCustom);
  TCursorSize = (csNormal, csLarge, csExtraLarge);

  (*
    Accessibility options, read at start-up and applied before the
    main form is shown.
  *)
  TAccessibilityOptions = record
    Contrast          : TContrastTheme;
    FontScale         : Single;      // 1.0 = 100 %
    MinFontSize       : Byte;
    FocusRectWidth    : Byte;
    CursorSize        : TCursorSize;
    ReduceMotion      : ByteBool;
    ScreenReaderHints : Boolean;
    StickyKeys        : WordBool;
    KeyRepeatDelay    : Word;        // ms
    KeyRepeatRate     : Word;
    DoubleClickTime   : Cardinal;
    Caret : record
      Width     : ShortInt;
      BlinkRate : SmallInt;    // -1: no blinking
      Color     : TColor;
    end;
    Custom : record
      Foreground, Background : TColor;
      LinkStyle : TFontStyles;
    end;
    AnnounceDelay     : Double;      { seconds }
    SpeechRate        : -10..10;
  end;
