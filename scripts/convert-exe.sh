# Sourced by the scripts that run lanterna-convert.
# lanterna_convert_exe: sets exe to $LANTERNA_CONVERT as an absolute path,
# or, without it, builds the release preset's lanterna-convert and takes that.
lanterna_convert_exe() {
  exe=${LANTERNA_CONVERT:-}
  if [ -z "$exe" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target lanterna-convert >/dev/null
    exe=build/release/cli/lanterna-convert
  fi
  exe=$(realpath "$exe")
}
