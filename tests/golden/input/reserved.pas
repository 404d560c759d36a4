UNIT Upper; INTERFACE
Type TFoo = Class(TObject)
  Private FEnd: integer;
  PUBLIC property Begins: Integer read FEnd;
end;
implementation end.
