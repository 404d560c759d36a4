if (a<b) and (c>d) then s := '&amp; <b>' + '"';
