program LfOnly;
uses SysUtils;
begin
  if A < B then WriteLn('<tag> & more');
end.
