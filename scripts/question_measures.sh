#!/usr/bin/env bash
# question_measures.sh [CHECKOUT]: what a card question costs in the tree, counted the same way each time:
# the product files and folders naming Burrow Wyrm (tests, tools, test stand-ins and the fuzz corpus
# aside), the UI seam's operations, the sites that build a decision action, and the hand-written remote
# waits and "who plays this seat" tests of the sets.
cd "${1:-.}"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
ex=(':!**/tests/**' ':!**/tools/**' ':!**/testing/**' ':!**/fuzz/**')
echo "Burrow Wyrm product files/folders:"
git grep -il -E "burrow_?wyrm|burrow wyrm" -- '*.h' '*.cpp' '*.qml' '*.json' "${ex[@]}" > "$list"
echo "  $(wc -l < "$list") files, $(xargs -n1 dirname < "$list" | sort -u | wc -l) folders"
echo "UI seam operations (the virtual members of IUIDelegate, its destructor aside): $(awk '/^class IUIDelegate/,/^};/' rules/contracts/ui_delegate.h | grep -cE '^\s*virtual [^~].*\(')"
echo "Run...Dialog operations on the UI seam: $(grep -cE 'virtual .*Run[A-Za-z]*Dialog\(' rules/contracts/ui_delegate.h)"
echo "decision-action build sites (make_shared<Decision...Action>):"
echo "  $(git grep -E 'make_shared<Decision[A-Za-z]*Action>' -- '*.cpp' '*.h' "${ex[@]}" | wc -l) sites in $(git grep -lE 'make_shared<Decision[A-Za-z]*Action>' -- '*.cpp' '*.h' "${ex[@]}" | wc -l) files"
echo "remote waits in expansions/: $(git grep -E "WaitForNextRemoteAnswer|WaitForRemoteAnswer|StartWaitForRemoteActionDialog" -- "expansions/*.cpp" "expansions/*.h" "${ex[@]}" | wc -l)"
echo "seat tests in expansions/: $(git grep -E "IsLocalHuman|IsRemotePlayer|IsLocalAI|AnswersSeatHere|ShouldProcessDisconnectedRemotePlayer|AnswererOf" -- "expansions/*.cpp" "expansions/*.h" "${ex[@]}" | wc -l)"
