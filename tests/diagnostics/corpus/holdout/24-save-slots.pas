{ SPDX-License-Identifier: MIT }
type
  TSaveGame = record
    ProfileName: string;
    Seed: Int64;
    PlayTime: TTime;
    Gold: Cardinal;
    Checkpoint: TPoint;
    Slots: array[0..2] of record
      Title: string;
      Level: Integer;
    end;
    Hardcore: Boolean;
    Difficulty: Integer;
  end;
