{ SPDX-License-Identifier: MIT }
type
  TTunnelProtocol = (tpUdp, tpTcp, tpWireGuard);
  TTunnelAuth = (taCertificate, taPassword, taPreSharedKey);
  TTunnelOption = (toKillSwitch, toSplitTunnel, toIPv6, toCompression, toAutoReconnect);
  TTunnelOptions = set of TTunnelOption;

  TDnsServers = array[0..2] of string[45];   // IPv4 or IPv6, as text

  TTunnelProfile = record
    DisplayName: string;
    Server: string;  Port: Word;
    Protocol: TTunnelProtocol;
    Options: TTunnelOptions;
    Mtu: SmallInt;
    Dns: TDnsServers;
    KeepaliveSec: Byte;
    BytesSent, BytesReceived: Int64;
    ConnectedSince: TDateTime;
    case Auth: TTunnelAuth of
      taCertificate:  (CertSerial: QWord; CertExpires: TDateTime);
      taPassword:     (UserName: string[64]; SavePassword: Boolean);
      taPreSharedKey: (KeySlot: Byte);
  end;
