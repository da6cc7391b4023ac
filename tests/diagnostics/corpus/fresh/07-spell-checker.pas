type
  TSpellLanguage = (slEnglishUS, slEnglishUK, slGerman, slFrench, slSpanish, slDutch);
  TSpellLanguages = set of TSpellLanguage;

  /// Options of the background spell checker.
  TSpellCheckOptions = record
    Enabled: Boolean;
    CheckAsYouType: Boolean;
    Languages: TSpellLanguages;
    PrimaryLanguage: TSpellLanguage;
    IgnoreUpperCase,
    IgnoreNumbers,
    IgnoreUrls: Boolean;
    MinWordLength: Byte;
    MaxSuggestions: ShortInt;
    UserDictionary: UnicodeString;
    ApostropheChar: WideChar;
    UnderlineColor: TColor;
    WordChars: set of AnsiChar;
    CacheSize: Cardinal;
  end;

  TSpellDictionary = class(TObject)
  private
    FWords: TStringList;
    FLanguage: TSpellLanguage;
  public
    constructor Create(ALanguage: TSpellLanguage);
    destructor Destroy; override;
    function Contains(const AWord: UnicodeString): Boolean;
    property Language: TSpellLanguage read FLanguage;
  end;
