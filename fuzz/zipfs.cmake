dm_fuzz(zipfs SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/zipfs.cpp LIBS dm_filesys dm_toolwriters)
