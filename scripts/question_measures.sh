#!/usr/bin/env bash
# question_measures.sh [REV]: what a card question costs in the tree (the working tree, or the
# commit REV), counted the same way each time: the product files and folders naming Burrow Wyrm
# (tests, tools, test stand-ins and the fuzz corpus aside), the UI seam's operations, the sites
# that build a decision action (all kinds, and Burrow Wyrm's), and the sets' hand-written remote
# waits and "who plays this seat" tests.
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-}
ex=(':!**/tests/**' ':!**/tools/**' ':!**/testing/**' ':!**/fuzz/**')
grep_tree() {  # grep_tree GREP-OPTIONS... -- PATHS...: git grep of the working tree or of REV
    local opts=() ; while [ "$1" != "--" ]; do opts+=("$1"); shift; done; shift
    if [ -n "$rev" ]; then git grep "${opts[@]}" "$rev" -- "$@" | sed "s|^$rev:||"; else git grep "${opts[@]}" -- "$@"; fi
}
seam() { if [ -n "$rev" ]; then git show "$rev:rules/contracts/ui_delegate.h"; else cat rules/contracts/ui_delegate.h; fi; }
files=$(grep_tree -il -E "burrow_?wyrm|burrow wyrm" -- '*.h' '*.cpp' '*.qml' '*.json' "${ex[@]}" || true)
echo "Burrow Wyrm: $(printf '%s\n' "$files" | grep -c .) product files in $(printf '%s\n' "$files" | xargs -n1 dirname | sort -u | grep -c .) folders"
echo "UI seam operations (the virtual members of IUIDelegate, its destructor aside): $(seam | awk '/^class IUIDelegate/,/^};/' | grep -cE '^\s*virtual [^~].*\(')"
echo "  of them Run...Dialog: $(seam | grep -cE '^\s*virtual .*Run[A-Za-z]*Dialog\(')"
build='(make_shared|Queue)<Decision[A-Za-z]*Action>'
echo "sites that build a decision action: $(grep_tree -E "$build" -- '*.cpp' '*.h' "${ex[@]}" | wc -l)"
echo "  of them Burrow Wyrm's: $(grep_tree -E '(make_shared|Queue)<DecisionBurrowWyrmAction>' -- '*.cpp' '*.h' "${ex[@]}" | wc -l)"
echo "remote waits in expansions/: $(grep_tree -E 'WaitForNextRemoteAnswer|WaitForRemoteAnswer|StartWaitForRemoteActionDialog' -- 'expansions/*.cpp' 'expansions/*.h' "${ex[@]}" | wc -l)"
echo "seat tests in expansions/: $(grep_tree -E 'IsLocalHuman|IsRemotePlayer|IsLocalAI|AnswersSeatHere|ShouldProcessDisconnectedRemotePlayer|AnswererOf' -- 'expansions/*.cpp' 'expansions/*.h' "${ex[@]}" | wc -l)"
