{ SPDX-License-Identifier: MIT }
type
  TMilliseconds = Cardinal;
  TPercent = Integer;
  TStationId = string[8];
  TTemperature = type Double;

  TWeatherStation = record
    Id: TStationId;
    Name: string;
    PollInterval: TMilliseconds;
    Humidity: TPercent;
    LastTemperature: TTemperature;
    Altitude: SmallInt;
    SensorCount: UInt16;
    TotalReadings: UInt32;
    Offset: Int8;
    Online: WordBool;
    Calibrated: LongBool;
  end;
