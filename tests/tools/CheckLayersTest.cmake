# Runs tools/check-layers on a small tree of its own and fails unless it reports exactly the upward
# includes of the tree: cmake -DCHECK=<check-layers> -DWORK=<empty folder> -P CheckLayersTest.cmake
file(REMOVE_RECURSE ${WORK})

# Each case: a file, its include, and whether the check must report it.
set(cases
  "engine/core/Up.h|#include \"services/save/SaveKeys.h\"|upward"
  "services/analytics/Up.cpp|#include \"game/state/Wallet.h\"|upward"
  "game/battle/Up.cpp|#include \"ui/GameUI.h\"|upward"
  "game/battle/Spaced.cpp|  #  include \"ui/MenuUI.h\"|upward"
  "ui/Up.cpp|#include \"app/GameApp.h\"|upward"
  "game/battle/Down.cpp|#include \"services/save/SaveKeys.h\"|fine"
  "ui/Down.cpp|#include \"game/battle/QuestManager.h\"|fine"
  "app/Down.cpp|#include \"ui/GameUI.h\"|fine"
  "services/Same.cpp|#include \"services/ads/RewardFlag.h\"|fine"
  "game/battle/Commented.cpp|// #include \"ui/GameUI.h\"|fine"
  "tests/ui/Any.cpp|#include \"app/GameApp.h\"|fine"
  "bench/Any.cpp|#include \"app/GameApp.h\"|fine")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 1 include)
  file(WRITE ${WORK}/${path} "#include <vector>\n${include}\n")
endforeach()

execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "check-layers passed a tree with upward includes:\n${output}")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 2 expected)
  string(FIND "${output}" "${path}:2:" at)
  if(expected STREQUAL "upward" AND at EQUAL -1)
    message(FATAL_ERROR "check-layers did not report ${path}:\n${output}")
  elseif(expected STREQUAL "fine" AND NOT at EQUAL -1)
    message(FATAL_ERROR "check-layers reported ${path}, which includes downward:\n${output}")
  endif()
endforeach()
