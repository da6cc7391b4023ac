{ SPDX-License-Identifier: MIT }
type
  TViewport = record
  strict private
    FZoom: Double;
    function GetScale: Double;
  public
    OriginX: Integer;
    OriginY: Integer;
    Rotation: Double;
    Locked: Boolean;
    procedure ZoomBy(Factor: Double);
    class function Identity: TViewport; static;
    property Zoom: Double read FZoom write FZoom;
    property Scale: Double read GetScale;
  end;
