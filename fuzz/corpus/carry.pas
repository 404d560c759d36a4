asm
  call SendMessage
end;
{ a
} (* b
*) x := #13^M^J + $ff;
