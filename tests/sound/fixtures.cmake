# sound_fixtures(<target>): the MP3 files of the sound tests, tones encoded
# by LAME at build time into the current binary folder, where the tests run.
function(sound_fixtures target)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_tone_mp3.sh)
  set(outputs)
  # name; rate; frequency; seconds; channels; LAME options
  foreach(fixture
      "tone441_44k_mono.mp3;44100;441;1;1;-b;64"
      "tone441_44k_notag.mp3;44100;441;1;1;-b;64;-t"
      "tone1000_22k_stereo.mp3;22050;1000;1;2;-b;64"
      "tone441_48k_stereo.mp3;48000;441;1;2;-b;128")
    list(GET fixture 0 name)
    list(SUBLIST fixture 1 4 tone)
    list(SUBLIST fixture 5 -1 options)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${script} ${tone} ${out} ${options} DEPENDS ${script}
      COMMENT "Encoding ${name}" VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()
