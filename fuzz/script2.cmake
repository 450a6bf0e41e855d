dm_fuzz(script2 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/script2.cpp LIBS dm_game2 dm_vasm)
