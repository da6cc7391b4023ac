{ SPDX-License-Identifier: MIT }
type
  TImageFormat = (ifPng, ifJpeg, ifWebp, ifBmp);

  TImageExport = record
  private
    FQuality: Integer;
    procedure SetQuality(AValue: Integer);
  public
    Format: TImageFormat;
    TargetWidth: Integer;
    TargetHeight: Integer;
    KeepAspect: Boolean;
    Dpi: Integer;
    FileNameTemplate: string;
    BackgroundColor: TColor;
    function Describe: string;
    class function Create(AFormat: TImageFormat): TImageExport; static;
    property Quality: Integer read FQuality write SetQuality;
  end;
