type
  THttpVersion = (hv10, hv11, hv2);
  TAuthScheme = (asNone, asBasic, asDigest, asBearer, asNtlm);

  { THttpClientConfig }

  THttpClientConfig = record
  private
    FBaseUrl: string;
    FTimeoutSec: Integer;
    procedure SetBaseUrl(const AValue: string);
  public
    UserAgent: string;
    Version: THttpVersion;
    FollowRedirects: boolean;
    MaxRedirects: byte;
    Auth: TAuthScheme;
    UserName, Token: string;
    VerifyPeer: Boolean;
    CaBundle: string;      // empty = system store
    ConnectTimeoutMs,
    ReadTimeoutMs: cardinal;
    MaxResponseSize: int64;
    RetryBackoff: double;   // seconds, doubled per retry
    AcceptGzip: Boolean;
    procedure Reset;
    function Describe: string;
    property BaseUrl: string read FBaseUrl write SetBaseUrl;
    property TimeoutSec: Integer read FTimeoutSec write FTimeoutSec;
  end;

  EHttpConfigError = class(Exception);
