dm_fuzz(hud2 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/hud2.cpp LIBS dm_game2 dm_sampledata dm_toolwriters)
