{$mode macpas}
unit Toolbox;

interface

type
  Rect = record
    top, left, bottom, right: Integer;
  end;

procedure InsetRect(var r: Rect; dh, dv: Integer); external;
function Area(const r: Rect): LongInt; cdecl;

implementation

function Area(const r: Rect): LongInt;
begin
  Area := (r.bottom - r.top) * (r.right - r.left);
  {$ifc TARGET_CPU_PPC}
  Area := Area + $1F;
  {$endc}
end;

end.
