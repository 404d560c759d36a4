{$mode objfpc}{$H+}
(*$modeswitch advancedrecords*)
unit Shapes;

interface

type
  generic TBox<T> = class sealed(TObject)
  strict private
    FValue: T;
  public
    constructor Create(const AValue: T); virtual;
    function Get(out Value: T): Boolean; inline;
    property Value: T read FValue write FValue;
  end;

  TIntBox = specialize TBox<Integer>;

  TPointHelper = record helper for TPoint
    function Length: Double;
  end;

operator + (const A, B: TPoint): TPoint;

implementation

const
  Mask = %1010_1010;
  Perms = &755;
  Big = $FFFF_0000;
  Small = 1.5e-3;
  Range = 1..5;

operator + (const A, B: TPoint): TPoint;
begin
  Result.X := A.X + B.X;
  Result.Y := A.Y + B.Y;
end;

{$ifdef DEBUG
  a directive over two lines}
end.
