procedure Fast; assembler;
asm
  MOV EAX, [EBX+4]   { comment in asm }
  RET
end;

begin
  asm nop end;
end.
