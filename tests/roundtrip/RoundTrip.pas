{ SPDX-License-Identifier: MIT }
{ Fills every field of the records, saves them with the generated SaveParamToFile, clears
  them, loads them back with the generated LoadParamFromFile and checks each value.
  Usage: RoundTrip INI_FILE }
program RoundTrip;

{$mode objfpc}{$H+}

uses
  SysUtils, Math, DateUtils, GeneratedParams;

var
  Failures: Integer = 0;
  Checked: Integer = 0;

procedure Check(Ok: Boolean; const Field: string);
begin
  Inc(Checked);
  if not Ok then
  begin
    WriteLn(StdErr, 'FAIL: ', Field, ' did not come back');
    Inc(Failures);
  end;
end;

{ Floats go through decimal text, so they come back to within their printed digits. }
function Near(A, B, Digits: Double): Boolean;
begin
  Result := Abs(A - B) <= Power(10, -Digits) * Max(1, Abs(B));
end;

{ Times are written to the second. }
function SameSecond(A, B: TDateTime): Boolean;
begin
  Result := Abs(SecondSpan(A, B)) < 1;
end;

procedure Fill;
begin
  WindowParam.Left := -1234;
  WindowParam.Top := 321;
  WindowParam.Maximized := True;
  WindowParam.Caption := 'Quorin round trip = fine';
  WindowParam.Zoom := 1 / 3;
  WindowParam.Opacity := 0.75;
  AppParam.LastRun := EncodeDateTime(2024, 2, 29, 13, 45, 30, 0);
  AppParam.FirstInstall := EncodeDate(1999, 12, 31);
  AppParam.BackupAt := EncodeTime(23, 59, 58, 0);
  AppParam.RunCount := 2000000000;
  AppParam.CheckUpdates := True;
  AppParam.Ratio := Exp(1);
  AppParam.Balance := 1234567.8912;
  AppParam.UserName := 'Ada Lovelace';
  AppParam.ShortNote := 'kept short';
end;

procedure CheckAll;
begin
  Check(WindowParam.Left = -1234, 'WindowParam.Left');
  Check(WindowParam.Top = 321, 'WindowParam.Top');
  Check(WindowParam.Maximized, 'WindowParam.Maximized');
  Check(WindowParam.Caption = 'Quorin round trip = fine', 'WindowParam.Caption');
  Check(Near(WindowParam.Zoom, 1 / 3, 14), 'WindowParam.Zoom');
  Check(Near(WindowParam.Opacity, 0.75, 6), 'WindowParam.Opacity');
  Check(SameSecond(AppParam.LastRun, EncodeDateTime(2024, 2, 29, 13, 45, 30, 0)), 'AppParam.LastRun');
  Check(Trunc(AppParam.FirstInstall) = Trunc(EncodeDate(1999, 12, 31)), 'AppParam.FirstInstall');
  Check(SameSecond(Frac(AppParam.BackupAt), EncodeTime(23, 59, 58, 0)), 'AppParam.BackupAt');
  Check(AppParam.RunCount = 2000000000, 'AppParam.RunCount');
  Check(AppParam.CheckUpdates, 'AppParam.CheckUpdates');
  Check(Near(AppParam.Ratio, Exp(1), 14), 'AppParam.Ratio');
  Check(Near(AppParam.Balance, 1234567.8912, 10), 'AppParam.Balance');
  Check(AppParam.UserName = 'Ada Lovelace', 'AppParam.UserName');
  Check(AppParam.ShortNote = 'kept short', 'AppParam.ShortNote');
end;

var
  IniName: string;
begin
  IniName := ParamStr(1);
  DeleteFile(IniName);
  Fill;
  SaveParamToFile(IniName);
  if not FileExists(IniName) then
  begin
    WriteLn(StdErr, 'FAIL: SaveParamToFile wrote no file');
    Halt(1);
  end;
  WindowParam := Default(TWindowParam);
  AppParam := Default(TAppParam);
  LoadParamFromFile(IniName);
  CheckAll;
  WriteLn(Checked - Failures, ' of ', Checked, ' values came back through ', IniName);
  if Failures > 0 then
    Halt(1);
end.
