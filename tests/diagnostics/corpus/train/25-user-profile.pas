{ SPDX-License-Identifier: MIT }
type
  TUserProfile = record
    Id: TGUID;
    DisplayName: UnicodeString;
    Email: string[80];
    Initials: string[3];
    Signature: WideString;
    Department: ShortString;
    Birthday: TDate;
    Age: Byte;
    AvatarFile: TFileName;
    Notes: UTF8String;
    IsAdmin: Boolean;
  end;
