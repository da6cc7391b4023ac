{ SPDX-License-Identifier: MIT }
{ What the judged programs share: stand-ins for the few library types that a plain Free Pascal
  install lacks (they come from the graphics units of the GUI libraries), comparisons for values
  that an INI file keeps only to a known precision, and the reports the oracle reads. }
unit JudgeSupport;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, Variants, DateUtils, Math;

type
  { As the GUI libraries declare them. }
  TColor = -$7FFFFFFF-1..$7FFFFFFF;
  TFontStyle = (fsBold, fsItalic, fsUnderline, fsStrikeOut);
  TFontStyles = set of TFontStyle;
  TFontPitch = (fpDefault, fpVariable, fpFixed);
  TFontCharset = 0..255;
  TCaption = type string;
  TWindowState = (wsNormal, wsMinimized, wsMaximized, wsFullScreen);
  TPenStyle = (psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame);

const
  clBlack = TColor($000000);
  clWhite = TColor($FFFFFF);
  clNavy = TColor($800000);
  clWindow = TColor($80000005);
  clBtnFace = TColor($8000000F);
  clDefault = TColor($20000000);

{ Floats go through decimal text with 15 significant digits. }
function SameFloat(A, B: Extended): Boolean;
{ Date and time values are written to the second, dates to the day. }
function SameSecond(A, B: TDateTime): Boolean;
function SameDay(A, B: TDateTime): Boolean;
{ A variant must come back with its value and its type. }
function SameVariant(const A, B: Variant): Boolean;
{ Character buffers: the same characters up to the first #0. }
function SameChars(const A, B: array of AnsiChar): Boolean;

procedure ReportRunFailure(const Mode: string; Index: Integer; E: Exception);
procedure ReportField(const Stage, Path: string; Same: Boolean);

implementation

function SameFloat(A, B: Extended): Boolean;
var
  Scale: Extended;
begin
  // Not Max(1, Abs(B)): it picks the Single overload, which overflows on large doubles.
  Scale := Abs(B);
  if Scale < 1 then
    Scale := 1;
  Result := Abs(A - B) <= 1E-14 * Scale;
end;

function SameSecond(A, B: TDateTime): Boolean;
begin
  Result := Abs(SecondSpan(A, B)) < 1;
end;

function SameDay(A, B: TDateTime): Boolean;
begin
  Result := Trunc(A) = Trunc(B);
end;

function SameVariant(const A, B: Variant): Boolean;
begin
  Result := (VarType(A) = VarType(B)) and (A = B);
end;

function SameChars(const A, B: array of AnsiChar): Boolean;
begin
  Result := (Length(A) = Length(B)) and (StrLComp(@A[0], @B[0], Length(A)) = 0);
end;

procedure ReportRunFailure(const Mode: string; Index: Integer; E: Exception);
begin
  WriteLn('RUNFAIL ', Mode, ' ', Index, ' ', E.ClassName, ': ', StringReplace(E.Message, LineEnding, ' ', [rfReplaceAll]));
end;

procedure ReportField(const Stage, Path: string; Same: Boolean);
begin
  if Same then
    WriteLn('FIELD ', Stage, ' ', Path, ' same')
  else
    WriteLn('FIELD ', Stage, ' ', Path, ' differs');
end;

end.
