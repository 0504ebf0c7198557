# The framework as a multi-threaded caller meets it: the plug-in system,
# the stream manager, the stream and archive classes of pluginpack and the
# sound system, built natively over stand-ins of the Windows-only classes
# (winstub/), and the cases of test_threads.cpp.
set(SAN_THREADS ${CMAKE_CURRENT_LIST_DIR})
san_library(san_framework
  ${QEL_ROOT}/qellib/qel_persistence.cpp
  ${QEL_ROOT}/qellib/qel_pluginsystem.cpp
  ${QEL_ROOT}/qellib/qel_stream.cpp
  ${QEL_ROOT}/qellib/qel_streammanager.cpp
  ${QEL_ROOT}/qellib/qel_streamread.cpp
  ${QEL_ROOT}/engine/pluginpack/streams/pp_chunkstream.cpp
  ${QEL_ROOT}/engine/pluginpack/streams/pp_chunksystem.cpp
  ${QEL_ROOT}/engine/pluginpack/streams/pp_memorystream.cpp
  ${QEL_ROOT}/engine/fmodplugin/fmod_channel.cpp
  ${QEL_ROOT}/engine/fmodplugin/fmod_music.cpp
  ${QEL_ROOT}/engine/fmodplugin/fmod_musicchannel.cpp
  ${QEL_ROOT}/engine/fmodplugin/fmod_sample.cpp
  ${QEL_ROOT}/engine/fmodplugin/fmod_soundfile.cpp
  ${QEL_ROOT}/engine/fmodplugin/fmod_system.cpp
  ${SAN_THREADS}/winstub.cpp)
# The stand-ins leave the members of the real classes unused.
set_source_files_properties(${SAN_THREADS}/winstub.cpp PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
target_include_directories(san_framework SYSTEM PUBLIC ${SAN_THREADS}/winstub)
target_include_directories(san_framework PUBLIC ${QEL_ROOT}/engine/pluginpack/streams ${QEL_ROOT}/engine/fmodplugin
  ${QEL_ROOT}/game/engine)
target_link_libraries(san_framework PUBLIC san_qellib qelarchive fmodcore)

san_test(framework_threads_tests ${SAN_THREADS}/test_threads.cpp)
target_link_libraries(framework_threads_tests PRIVATE san_framework)
# A lost wake-up or a lock taken twice shows as a hang: ended, and failed.
set_tests_properties(framework_threads_tests PROPERTIES TIMEOUT 120)
