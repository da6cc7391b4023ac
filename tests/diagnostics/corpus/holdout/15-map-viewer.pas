{ SPDX-License-Identifier: MIT }
type
  TMapLayer = (mlStreets, mlSatellite, mlTerrain, mlTransit);
  TMapLayers = set of TMapLayer;

  TMapView = packed record
    CenterLat, CenterLon: Double;
    Zoom: Byte;
    Layers: TMapLayers;
    BaseLayer: TMapLayer;
    ShowScale: Boolean;
    Bookmarks: TArray<string>;
    LastPosition: TPoint;
    TileCacheMB: Integer;
    TileServer: string;
    case Integer of
      0: (Bearing: Single);
      1: (BearingRaw: LongInt);
  end;
