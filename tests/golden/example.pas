//This is an Example
 TUIParam= record
   {Window Postion}
   Left : Integer;
   Top : Integer;
   Width : Integer;
   Height : Integer;
   //Application Caption
   Caption : string;
   Weight : Single;// Weigh is single
   Date : TDate;
 end;
//........
 TAppParam=record
   NeedCheckSignature : Boolean; //Check Signature
   TaskFileName : string; //....
 end;
