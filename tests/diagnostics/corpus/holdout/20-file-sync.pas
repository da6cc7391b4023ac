{ SPDX-License-Identifier: MIT }
{$PACKRECORDS 1}
type
  TFileSyncRules = record
    SourceRoot: string;
    TargetRoot: string;
    IncludeMask: string;     // e.g. *.pas;*.inc
    GroupPattern: string;    (* a { starts a group *)
    MaxDepth: Integer;       { 0 = unlimited }
    DeleteExtraneous: Boolean;
    CompareByHash: Boolean;
    BandwidthKBs: Integer;
    LastSync: TDateTime;
  end;
