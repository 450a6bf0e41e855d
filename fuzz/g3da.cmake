dm_fuzz(g3da SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/g3da.cpp LIBS dm_objects dm_sampledata dm_toolwriters)
