unit Unit1;

{ A small unit that exercises every kind of token:
  comments over lines, strings, numbers, symbols & asm. }

interface

uses
  Windows, Messages, SysUtils, Classes, Forms;

type
  TForm1 = class(TForm)
    procedure FormCreate(Sender: TObject);
  private
    FCount: Integer; // how many <clicks>
  end;

const
  Crlf = #13#10;
  Mask = $ff and $F0;
  Big = 1.5e10;

var
  Form1: TForm1;

implementation

{$R *.DFM}

(* An old-style comment
   that goes on *) procedure TForm1.FormCreate(Sender: TObject);
var
  s: string;
begin
  s := 'it''s <b>' + Crlf + #$41;
  if (FCount > 0) and (FCount <= 10) then
    Inc(FCount);
  asm
    mov eax, 1
    nop
  end;
end;

function Add(a, b: Integer): Integer; assembler;
asm add eax, edx end;

end.
