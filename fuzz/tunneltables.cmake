dm_fuzz(tunneltables SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/tunneltables.cpp LIBS dm_game2 dm_toolwriters)
