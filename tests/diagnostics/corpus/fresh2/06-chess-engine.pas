{ SPDX-License-Identifier: MIT }
type
  TTimeControl = (tcMoveTime, tcIncrement, tcSuddenDeath);
  TEngineFlavor = (efClassical, efNnue);

  // uci options we send before "isready"
  TEngineOptions = record
    hashMB: cardinal; threads: byte; multiPV: byte;
    ponder: boolean; ownBook: boolean;
    bookFile: string; nnueFile: string;
    contempt: smallint;   // centipawns
    skillLevel: 0..20;
    flavor: TEngineFlavor;
    syzygyPath: ansistring; syzygyProbeDepth: byte;
    {$ifdef CPU64}
    largePages: boolean;
    {$endif}
  end;

  TMatchSettings = record
    timeControl: TTimeControl;
    baseTime: ttime;
    incrementMs: word;
    movesToGo: byte;
    adjudicateDraw, adjudicateWin: boolean;
    resignScore: smallint;
    startPosition: string;   // FEN
    maxNodes: qword;         // high(qword) = no limit
    engine: TEngineOptions;
  end;
