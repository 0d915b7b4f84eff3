#!/bin/sh
# Renders the screenshots of this folder off screen with a fixed seed and a fresh saved progress.
# Usage: docs/screenshots/make-screenshots.sh [path/to/rollway]   (default: build/default/apps/rollway/rollway)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../../build/default/apps/rollway/rollway"}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen
shot() { name=$1; shift; "$game" --seed 1 --data-dir "$data/$name" --screenshot "$here/$name.png" "$@"; }
shot menu --frames 90                                              # the menu over the waiting track
shot race --autoplay --frames 700                                  # the field racing among obstacles
shot crash --script "$here/crash-script.jsonl" --frames 600        # a start without steering ends in a box
shot revive --script "$here/crash-script.jsonl" --frames 760       # the offer to continue
shot results-fr --lang FR --script "$here/crash-script.jsonl" --frames 1100   # the results, in French
shot results-ja --lang JA --script "$here/crash-script.jsonl" --frames 1100   # the results, in Japanese
shot store --script "$here/store-script.jsonl" --frames 130                # the store: coins for a video
shot store-items --script "$here/store-items-script.jsonl" --frames 150    # shields and flies
shot store-balls --script "$here/store-balls-script.jsonl" --frames 580    # the skins, one just bought
shot settings --script "$here/settings-script.jsonl" --frames 130          # the settings, music off
# The daily calendar on the third day (days 1 and 2 claimed on two earlier days), before and after
# the claim.
"$game" --headless --seed 1 --clock 1800000000 --data-dir "$data/calendar" --frames 30
for t in 1800000061 1800090061; do
  "$game" --headless --seed 1 --clock $t --data-dir "$data/calendar" --frames 200 \
    --script "$here/claim-today-script.jsonl"
done
cp -r "$data/calendar" "$data/calendar-claimed"
shot calendar --clock 1800180061 --frames 80                         # today highlighted, days 1 and 2 ticked
shot calendar-claimed --clock 1800180061 --script "$here/claim-script.jsonl" --frames 125  # day 3 claimed
shot gift --script "$here/gift-script.jsonl" --frames 250            # the coin gift with its video offer
shot leaderboard --script "$here/leaderboard-script.jsonl" --frames 100  # the player's records
shot quit --script "$here/quit-script.jsonl" --frames 100          # back in the menu: quit the game?
