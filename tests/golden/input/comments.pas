unit Comments;
{ brace comment } (* paren comment *) // line comment
{ open brace
  still inside (* not nested *)
} x := 1; (* open paren
  { inside } still
*) y := 2;
{$IFDEF DEBUG} z := 3; {$ENDIF}
end.
