{ SPDX-License-Identifier: MIT }
Type
  TIrrigationDay = (idSunday, idMonday, idTuesday, idWednesday, idThursday, idFriday, idSaturday);
  TIrrigationDays = Set Of TIrrigationDay;
  TSoilType = (stSand, stLoam, stClay);

  TValveZone = Record
    Caption: String[20];
    Enabled: Boolean;
    RunMinutes: Word;
    FlowLitresPerMin: Single;
    Soil: TSoilType;
  End;

  (* Controller in the garage; zones are numbered as on the terminal block *)
  TIrrigationController = Record
    ControllerName: String;
    Zones: Array[1..6] Of TValveZone;
    WaterDays: TIrrigationDays;
    StartTime: TTime;
    SeasonalAdjust: Byte;         // percent, 100 = as programmed
    RainDelayUntil: TDateTime;
    RainSensorInstalled: Boolean;
    RainThresholdMm: Double;
    PumpStartDelaySec: SmallInt;  // negative: pump starts before the valve
    MasterValve: Boolean;
    TotalLitres: Int64;
  End;
