{ SPDX-License-Identifier: MIT }
type
  TCipher = (ciAES256, ciChaCha20, ciTwofish);
  TKdf = (kdPbkdf2, kdArgon2id, kdScrypt);
  TCharClass = (ccLower, ccUpper, ccDigits, ccSymbols, ccAmbiguous);
  TCharClasses = set of TCharClass;

  TVaultSecurity = record
    Cipher: TCipher;
    Kdf: TKdf;
    KdfIterations: Cardinal;
    KdfMemoryKiB: Cardinal;
    KdfParallelism: Byte;
    AutoLockMinutes: Word;      // 65535 = never
    ClearClipboardSec: Word;
    LockOnMinimize: Boolean;
  end;

  TPasswordGenerator = record
    Length: Byte;
    UseClasses: TCharClasses;
    ExcludeChars: ShortString;
    SeparatorChar: Char;        { between words of a passphrase }
    WordCount: Byte;
  end;

  TVaultPrefs = record
  const
    CurrentFormat = 4;
  var
    VaultFile: string;
    KeyFile: string;
    Security: TVaultSecurity;
    Generator: TPasswordGenerator;
    LastSync: TDateTime;
    SyncCounter: Int64;
    FormatVersion: Byte;
  end;
