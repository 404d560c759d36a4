const
  CrLf = #13#10;
  Tab = #$09;
  Quote = 'It''s';
  Mixed = 'a'#13'b'#$0A'c';
  Empty = '';
  Open = 'not closed
