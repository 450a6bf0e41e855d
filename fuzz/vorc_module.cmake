dm_fuzz(vorc_module SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/vorc_module.cpp LIBS dm_script dm_vasm)
