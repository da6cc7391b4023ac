{ SPDX-License-Identifier: MIT }
type
  TDeviceKind = (dkSwitch, dkDimmer, dkThermostat, dkBlind);
  TWeekDay = (wdMon, wdTue, wdWed, wdThu, wdFri, wdSat, wdSun);
  TWeekDays = set of TWeekDay;

  THomeDevice = packed record
    Address: string[16];       // bus address, e.g. 1/2/17
    Room: string[24];
    Zone: 1..32;
    Active: Boolean;
    case Kind: TDeviceKind of
      dkSwitch:     (InvertOutput: Boolean);
      dkDimmer:     (MinLevel, MaxLevel: Byte; RampMs: Word);
      dkThermostat: (Setpoint, Hysteresis: Single);
      dkBlind:      (TravelTimeMs: Cardinal; SlatAngle: ShortInt);
  end;

  { "Away" simulation: lights follow a loose schedule while nobody is home }
  TAwayMode = record
    Enabled: Boolean;
    Days: TWeekDays;
    LightsOn, LightsOff: TTime;
    RandomizeMinutes: Byte;
    SetbackTemp: Double;
    StartDate: TDate;
    EnergyTariff: Currency;    { per kWh }
  end;
