dm_fuzz(uidef SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/uidef.cpp LIBS dm_ui dm_sampledata)
