#!/usr/bin/env bash
# The scripted round against the staged release, then what it left behind:
# the screens it saw, the haircut and the score, the name in the save file,
# the log, the sound, the exit code and that nothing is left running.
#   round.sh BIN_DIR WORK_DIR GFX_DIR
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 3 "round.sh BIN_DIR WORK_DIR GFX_DIR" "$@"
e2e_bin=$1
e2e_workdir "$2"
gfx=$3

name=RoboTest
seeded=(Ann 400 Bob 200 Cy 100 Dee 50 Eve 10)

e2e_stage || exit 1
e2e_encode_table "${seeded[@]}" >"$e2e_work/game/tondeo.sav"
out="${e2e_work:?}/out"
"$e2e_scripts/tondeo-demo" --game "$e2e_work/game" --out "$out" --state "$e2e_state" \
  --gfx "$gfx" --name "$name" || { echo "FAILED: the scripted round did not finish"; exit 1; }

fact() { sed -n "s/^$1=//p" "$out/round.env"; }
log="$e2e_work/game/tondeo.html"

# The round waited for each screen; its shots must show them too.
screen_of() {
  (source "$e2e_scripts/tondeo-lib.sh" && tl_setup "$e2e_work/classify" "$e2e_state" "$gfx" && tl_screen_of "$1")
}
for shot in 01-title:title 02-room:room 06-scores:scores 07-product:product; do
  e2e_check "${shot%%:*}.png shows the ${shot#*:} screen" \
    test "$(screen_of "$out/${shot%%:*}.png" 2>&1)" = "${shot#*:}"
done
e2e_check "05-gameover.png was taken" test -s "$out/05-gameover.png"
rm -rf "${e2e_work:?}/classify"

bonus_line=$(grep -o 'cPoodle::FinalBonus(): [0-9]* hairs left, perfume [0-9]*, bonus [0-9-]*' "$log" | head -1)
hairs=$(echo "$bonus_line" | awk '{print $2}')
bonus=$(echo "$bonus_line" | awk '{print $NF}')
echo "final bonus line: ${bonus_line:-none}"
e2e_check "the razor shaved: fewer than 1000 hairs left" test "${hairs:-1000}" -lt 1000
e2e_check "the haircut earned a final bonus" test "${bonus:-0}" -gt 0
e2e_check "the score on screen changed by the end ($(fact score_changed_pixels) pixels)" \
  test "$(fact score_changed_pixels)" -gt 50
e2e_check "the rack shows the exchanged tool ($(fact rack_changed_pixels) pixels)" \
  test "$(fact rack_changed_pixels)" -gt 500
e2e_check "the rack is back as it was after the second exchange" \
  test "$(fact rack_restored_pixels)" -lt "$(($(fact rack_changed_pixels) / 2))"

# Nothing but the haircut earns points in the round: the score is the bonus.
# shellcheck disable=SC2046
expected=($(e2e_insert_entry "$name" "${bonus:-0}" "${seeded[@]}"))
e2e_encode_table "${expected[@]}" >"$e2e_work/expected.sav"
e2e_check "tondeo.sav holds '$name' with $bonus points: ${expected[*]}" \
  cmp "$e2e_work/expected.sav" "$e2e_work/game/tondeo.sav"

e2e_check "the log ends with its killed banner" e2e_log_ends_killed "$log"
e2e_check "the log went through the screens in order" e2e_log_in_order "$log" \
  "cShaveGame::Init()" "cShaveGame::Load()" "cShaveGame::MainMenu()" "cShaveGame::PlayGame() -- ENGINE" \
  "cPoodle::FinalBonus()" "cShaveGame::PlayGame() -- EXIT" "cShaveGame::HighScores()" \
  "cShaveGame::MainMenu()" "Norvaline Poodle game has finished."
e2e_check "no crash report" e2e_no_crash_report "$log" "$out/wine.log"
# make bench and measurements.txt time the start-up by the steps the game
# marks on the debugger's channel: the round timed every step (step_end only
# when each was marked), none before the one it follows (the title's shot
# may be taken before the last mark arrives).
e2e_check "the start-up marked its steps in order: $(grep '^step_' "$out/round.env" | tr '\n' ' ')" \
  awk -F= '/^step_/ && !/^step_title=/ { if ($2 < 0) back = 1 } /^step_end=/ { done = 1 } END { exit !(done && !back) }' "$out/round.env"
e2e_check "sound ran through a device, not the silent output" \
  bash -c '! grep -q "SoundSystem = No sound" "$1" && grep -q "SoundSystem = " "$1"' - "$log"
# Wine writes ahead into a device that never blocks, so the capture is
# longer than the run; its spans are measured in the capture's own seconds.
e2e_check "sound during play: $(fact audio_play_sounding_s) s of $(fact audio_play_s) s" \
  awk -v a="$(fact audio_play_sounding_s)" -v p="$(fact audio_play_s)" 'BEGIN { exit !(a >= 10 && a >= p / 10) }'
e2e_check "the razor was heard: $(fact audio_shave_sounding_s) s of $(fact audio_shave_s) s while shaving" \
  awk -v a="$(fact audio_shave_sounding_s)" -v p="$(fact audio_shave_s)" 'BEGIN { exit !(a >= p * 0.8) }'
e2e_check "exit code 0" test "$(fact exit_code)" = 0
e2e_check "nothing left running:$(fact leftovers | tr -d '"')" test -z "$(fact leftovers | tr -d '"')"
e2e_finish
