{ Copyright © Café }
const S = 'naïve üß';
var été: Integer; // à bientôt
€şÿ
