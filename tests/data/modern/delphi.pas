{$MODE DELPHI}
unit Texts;

interface

uses
  System.SysUtils;

type
  TGreeter = class abstract(TInterfacedObject)
  strict protected
    procedure Say(const S: string); virtual; abstract;
  public
    class function New: TGreeter; static;
    property Name: string read GetName;
    property Default: Integer read FDefault write FDefault default 0;
  end;

  TProc = reference to procedure(X: Integer);

implementation

const
  Million = 1_000_000;
  Banner = '''
    Hello, {world}
    it''s 'quoted'
    ''';

procedure Run;
var
  &begin: Integer;
  Default: Integer;
begin
  &begin := $Cafe + 2E10;
  Default := &begin;
  try
    Writeln(#13#10, Banner);
  except
    on E: Exception do
      Writeln(E.Message);
  end;
end;

end.
