{ SPDX-License-Identifier: MIT }
type
  TNetworkSettings = record
    UserAgent: string;
    TimeoutSeconds: Integer;
    Proxy: record
      Enabled: Boolean;
      Host: string;
      Port: Integer;
    end;
    Retry: record
      Count: Integer;
      DelayMs: Integer;
    end;
    VerifyCertificates: Boolean;
  end;
