dm_fuzz(templates SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/templates.cpp LIBS dm_mission dm_sampledata)
