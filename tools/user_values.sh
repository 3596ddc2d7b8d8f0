# Values of the account's own under the panel's and the exchange's keys,
# seeded before the Windows tests and compared after them. Sourced by ./test.

# The panel's settings, values directly under HKEY_CURRENT_USER and a
# terminal's exchange key, each with text of the account's own.
USER_KEYS=('HKCU\nastr' 'HKCU\12345')
seed_user_values() {
  local reg=(wine reg add) name
  for name in v1 v2 v3 v4 v9 v10 v11 Ch1 Ch2 Ch3 Ch4 Ch5 Ch6 Ch7 Ch8 profil1 own; do
    "${reg[@]}" 'HKCU\nastr' /v "$name" /d "user $name" /f
  done
  for name in prikaz lock bid_ask profit macd_uroven macd_napravl r_ord profil2 own; do
    "${reg[@]}" 'HKCU' /v "$name" /d "user $name" /f
    "${reg[@]}" 'HKCU\12345' /v "$name" /d "user terminal $name" /f
  done
  user_values >"$BUILD/user-values.before"
} >/dev/null 2>&1 </dev/null

user_values() {
  local key name
  {
    for key in "${USER_KEYS[@]}"; do wine reg query "$key" /s; done
    for name in prikaz lock bid_ask profit macd_uroven macd_napravl r_ord profil2 own; do
      wine reg query 'HKCU' /v "$name"
    done
  } 2>&1 </dev/null | tr -d '\r'
}

user_values_unchanged() {
  user_values >"$BUILD/user-values.after"
  diff "$BUILD/user-values.before" "$BUILD/user-values.after" >"$BUILD/user-values.diff"
}
