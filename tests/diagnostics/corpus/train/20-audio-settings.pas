{ SPDX-License-Identifier: MIT }
type
  { Audio output; the mixer reads this at start-up }
  TAudioSettings = packed record
    Device: string;          // empty = system default
    Volume: Single;          { 0.0 .. 1.0 }
    Balance: -100..100;      (* left .. right *)
    SampleRate: Cardinal;
    Channels: Byte;
    BufferMs: Integer;
    Muted: Boolean;
    Latency: Double;         // seconds, measured
  end;
