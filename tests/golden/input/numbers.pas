const
  A = $FF; B = $0aBc; C = 123; D = 1.5E10; E = 2.5e-3;
  F = %1010; G = &17; H = 1..10;
  I = X1 + 2Y;
