dm_fuzz(hqmail SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/hqmail.cpp LIBS dm_game2 dm_sampledata dm_toolwriters)
