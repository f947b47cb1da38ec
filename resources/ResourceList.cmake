# Every file the plug-in embeds, by its name in this folder (cmake/Resources.cmake embeds each one present).
set(ZORVANE_RESOURCE_FILES
    # Font and documents
    Hack-Regular.ttf layout.json help.json
    # Knob filmstrips: 91 frames stacked vertically
    void_50x50frame.png dose_50x50frame.png
    secret_50x50frame.png attack_45x45frame.png
    release_45x45frame.png depth_50x47frame.png
    rate_50x47frame.png mix_46x46frame.png
    # Single interface images
    background.png first_run.png
    freeze_light_on.png knob_lock.png
    secret_x_down_spiderleg.png secret_x_up_spiderleg.png
    void_y_down_tendril.png void_y_up_tendril.png
    xy_flip_off_pad_indicator.png xy_flip_on_pad_indicator.png
    cursor_off.png cursor_on.png
    cursor_stuck.png UFO.png
    overlay_top.png overlay_bottom.png
    overlay_left.png overlay_right.png
    sigil_select_bg.png sigil_select_overlay.png
    help_off.png help_on.png
    help_back.png mod_off_overlay.png
    mod_off_btn.png mod_on_btn.png
    xy_flip_off.png xy_flip_on.png
    xy_up.png xy_down.png
    # Sigil buttons and the selected sigil's picture
    sigil1.png sigil2.png sigil3.png sigil4.png sigil5.png sigil6.png
    sigil7.png sigil8.png sigil9.png sigil10.png sigil11.png sigil12.png
    sigil1_on.png sigil2_on.png sigil3_on.png sigil4_on.png sigil5_on.png sigil6_on.png
    sigil7_on.png sigil8_on.png sigil9_on.png sigil10_on.png sigil11_on.png sigil12_on.png
    sigil1_display.png sigil2_display.png sigil3_display.png sigil4_display.png sigil5_display.png sigil6_display.png
    sigil7_display.png sigil8_display.png sigil9_display.png sigil10_display.png sigil11_display.png sigil12_display.png
    # Portal animation frames
    portal_0.jpg portal_1.jpg portal_2.jpg portal_3.jpg portal_4.jpg portal_5.jpg portal_6.jpg portal_7.jpg portal_8.jpg portal_9.jpg
    portal_10.jpg portal_11.jpg portal_12.jpg portal_13.jpg portal_14.jpg portal_15.jpg portal_16.jpg portal_17.jpg portal_18.jpg portal_19.jpg
    portal_20.jpg portal_21.jpg portal_22.jpg portal_23.jpg portal_24.jpg portal_25.jpg portal_26.jpg portal_27.jpg portal_28.jpg portal_29.jpg
    portal_30.jpg portal_31.jpg portal_32.jpg portal_33.jpg portal_34.jpg portal_35.jpg portal_36.jpg portal_37.jpg portal_38.jpg portal_39.jpg
    portal_40.jpg portal_41.jpg portal_42.jpg portal_43.jpg portal_44.jpg portal_45.jpg portal_46.jpg portal_47.jpg portal_48.jpg portal_49.jpg
    portal_50.jpg portal_51.jpg portal_52.jpg portal_53.jpg portal_54.jpg portal_55.jpg portal_56.jpg portal_57.jpg portal_58.jpg portal_59.jpg
    portal_60.jpg portal_61.jpg portal_62.jpg portal_63.jpg portal_64.jpg portal_65.jpg portal_66.jpg portal_67.jpg portal_68.jpg portal_69.jpg
    portal_70.jpg portal_71.jpg portal_72.jpg portal_73.jpg portal_74.jpg portal_75.jpg portal_76.jpg portal_77.jpg portal_78.jpg portal_79.jpg
    portal_80.jpg portal_81.jpg portal_82.jpg portal_83.jpg portal_84.jpg portal_85.jpg portal_86.jpg portal_87.jpg portal_88.jpg portal_89.jpg
    portal_90.jpg portal_91.jpg portal_92.jpg portal_93.jpg portal_94.jpg portal_95.jpg portal_96.jpg portal_97.jpg portal_98.jpg portal_99.jpg
    portal_100.jpg portal_101.jpg portal_102.jpg portal_103.jpg portal_104.jpg portal_105.jpg portal_106.jpg portal_107.jpg portal_108.jpg portal_109.jpg
    portal_110.jpg portal_111.jpg portal_112.jpg portal_113.jpg portal_114.jpg portal_115.jpg portal_116.jpg portal_117.jpg portal_118.jpg portal_119.jpg
    portal_120.jpg portal_121.jpg portal_122.jpg portal_123.jpg portal_124.jpg portal_125.jpg portal_126.jpg portal_127.jpg portal_128.jpg portal_129.jpg
    portal_130.jpg portal_131.jpg portal_132.jpg portal_133.jpg portal_134.jpg portal_135.jpg portal_136.jpg portal_137.jpg portal_138.jpg portal_139.jpg
    portal_140.jpg portal_141.jpg portal_142.jpg portal_143.jpg portal_144.jpg portal_145.jpg portal_146.jpg portal_147.jpg portal_148.jpg portal_149.jpg
    portal_150.jpg portal_151.jpg portal_152.jpg portal_153.jpg portal_154.jpg portal_155.jpg portal_156.jpg portal_157.jpg portal_158.jpg portal_159.jpg
    portal_160.jpg portal_161.jpg portal_162.jpg portal_163.jpg portal_164.jpg portal_165.jpg portal_166.jpg portal_167.jpg portal_168.jpg portal_169.jpg
    portal_170.jpg portal_171.jpg portal_172.jpg portal_173.jpg portal_174.jpg portal_175.jpg portal_176.jpg portal_177.jpg portal_178.jpg portal_179.jpg
    portal_180.jpg portal_181.jpg portal_182.jpg portal_183.jpg portal_184.jpg portal_185.jpg portal_186.jpg portal_187.jpg portal_188.jpg portal_189.jpg
    portal_190.jpg portal_191.jpg portal_192.jpg portal_193.jpg portal_194.jpg portal_195.jpg portal_196.jpg portal_197.jpg portal_198.jpg portal_199.jpg
    portal_200.jpg portal_201.jpg portal_202.jpg portal_203.jpg portal_204.jpg portal_205.jpg portal_206.jpg portal_207.jpg portal_208.jpg portal_209.jpg
    portal_210.jpg portal_211.jpg portal_212.jpg portal_213.jpg portal_214.jpg portal_215.jpg portal_216.jpg portal_217.jpg portal_218.jpg portal_219.jpg
    portal_220.jpg portal_221.jpg portal_222.jpg portal_223.jpg portal_224.jpg portal_225.jpg portal_226.jpg portal_227.jpg portal_228.jpg portal_229.jpg
    portal_230.jpg portal_231.jpg portal_232.jpg portal_233.jpg portal_234.jpg portal_235.jpg portal_236.jpg portal_237.jpg portal_238.jpg portal_239.jpg
    portal_240.jpg portal_241.jpg portal_242.jpg portal_243.jpg portal_244.jpg portal_245.jpg portal_246.jpg portal_247.jpg portal_248.jpg portal_249.jpg
    portal_250.jpg portal_251.jpg portal_252.jpg portal_253.jpg portal_254.jpg portal_255.jpg portal_256.jpg portal_257.jpg portal_258.jpg portal_259.jpg
    portal_260.jpg portal_261.jpg portal_262.jpg portal_263.jpg portal_264.jpg portal_265.jpg portal_266.jpg portal_267.jpg portal_268.jpg portal_269.jpg
    portal_270.jpg portal_271.jpg portal_272.jpg portal_273.jpg portal_274.jpg portal_275.jpg portal_276.jpg portal_277.jpg portal_278.jpg portal_279.jpg
    portal_280.jpg portal_281.jpg portal_282.jpg portal_283.jpg portal_284.jpg portal_285.jpg portal_286.jpg portal_287.jpg portal_288.jpg portal_289.jpg
    portal_290.jpg portal_291.jpg portal_292.jpg portal_293.jpg portal_294.jpg portal_295.jpg portal_296.jpg portal_297.jpg portal_298.jpg portal_299.jpg
    portal_300.jpg portal_301.jpg portal_302.jpg portal_303.jpg portal_304.jpg portal_305.jpg portal_306.jpg portal_307.jpg portal_308.jpg portal_309.jpg
    portal_310.jpg portal_311.jpg portal_312.jpg portal_313.jpg portal_314.jpg portal_315.jpg portal_316.jpg portal_317.jpg portal_318.jpg portal_319.jpg
    portal_320.jpg portal_321.jpg portal_322.jpg portal_323.jpg portal_324.jpg portal_325.jpg portal_326.jpg portal_327.jpg portal_328.jpg portal_329.jpg
    portal_330.jpg portal_331.jpg portal_332.jpg portal_333.jpg portal_334.jpg portal_335.jpg portal_336.jpg portal_337.jpg portal_338.jpg portal_339.jpg
    portal_340.jpg portal_341.jpg portal_342.jpg portal_343.jpg portal_344.jpg portal_345.jpg portal_346.jpg portal_347.jpg portal_348.jpg portal_349.jpg
    portal_350.jpg portal_351.jpg portal_352.jpg portal_353.jpg portal_354.jpg portal_355.jpg portal_356.jpg portal_357.jpg portal_358.jpg portal_359.jpg
    portal_360.jpg portal_361.jpg portal_362.jpg portal_363.jpg portal_364.jpg portal_365.jpg portal_366.jpg portal_367.jpg portal_368.jpg portal_369.jpg
    portal_370.jpg portal_371.jpg portal_372.jpg portal_373.jpg portal_374.jpg portal_375.jpg portal_376.jpg portal_377.jpg portal_378.jpg portal_379.jpg
    portal_380.jpg portal_381.jpg portal_382.jpg portal_383.jpg portal_384.jpg portal_385.jpg portal_386.jpg portal_387.jpg portal_388.jpg portal_389.jpg
    portal_390.jpg portal_391.jpg portal_392.jpg portal_393.jpg portal_394.jpg portal_395.jpg portal_396.jpg portal_397.jpg portal_398.jpg portal_399.jpg
    portal_400.jpg portal_401.jpg portal_402.jpg portal_403.jpg portal_404.jpg portal_405.jpg portal_406.jpg portal_407.jpg portal_408.jpg portal_409.jpg
    portal_410.jpg portal_411.jpg portal_412.jpg portal_413.jpg portal_414.jpg portal_415.jpg portal_416.jpg portal_417.jpg portal_418.jpg portal_419.jpg
    portal_420.jpg portal_421.jpg portal_422.jpg portal_423.jpg portal_424.jpg portal_425.jpg portal_426.jpg portal_427.jpg portal_428.jpg portal_429.jpg
    portal_430.jpg portal_431.jpg portal_432.jpg portal_433.jpg portal_434.jpg portal_435.jpg portal_436.jpg portal_437.jpg portal_438.jpg portal_439.jpg
    portal_440.jpg portal_441.jpg portal_442.jpg portal_443.jpg portal_444.jpg portal_445.jpg portal_446.jpg portal_447.jpg portal_448.jpg portal_449.jpg
    portal_450.jpg portal_451.jpg portal_452.jpg portal_453.jpg portal_454.jpg portal_455.jpg portal_456.jpg portal_457.jpg portal_458.jpg portal_459.jpg
    portal_460.jpg portal_461.jpg portal_462.jpg portal_463.jpg portal_464.jpg portal_465.jpg portal_466.jpg portal_467.jpg portal_468.jpg portal_469.jpg
    portal_470.jpg portal_471.jpg portal_472.jpg portal_473.jpg portal_474.jpg portal_475.jpg portal_476.jpg portal_477.jpg portal_478.jpg portal_479.jpg
    portal_480.jpg portal_481.jpg portal_482.jpg portal_483.jpg portal_484.jpg portal_485.jpg portal_486.jpg portal_487.jpg portal_488.jpg portal_489.jpg
    portal_490.jpg portal_491.jpg portal_492.jpg portal_493.jpg portal_494.jpg portal_495.jpg portal_496.jpg portal_497.jpg portal_498.jpg portal_499.jpg
    portal_500.jpg portal_501.jpg portal_502.jpg portal_503.jpg portal_504.jpg portal_505.jpg portal_506.jpg portal_507.jpg portal_508.jpg portal_509.jpg
    portal_510.jpg portal_511.jpg portal_512.jpg portal_513.jpg portal_514.jpg portal_515.jpg portal_516.jpg portal_517.jpg portal_518.jpg portal_519.jpg
    portal_520.jpg portal_521.jpg portal_522.jpg portal_523.jpg portal_524.jpg portal_525.jpg portal_526.jpg portal_527.jpg portal_528.jpg portal_529.jpg
    portal_530.jpg portal_531.jpg portal_532.jpg portal_533.jpg portal_534.jpg portal_535.jpg portal_536.jpg portal_537.jpg portal_538.jpg portal_539.jpg
    portal_540.jpg portal_541.jpg portal_542.jpg portal_543.jpg portal_544.jpg portal_545.jpg portal_546.jpg portal_547.jpg portal_548.jpg portal_549.jpg
    portal_550.jpg portal_551.jpg portal_552.jpg portal_553.jpg portal_554.jpg portal_555.jpg portal_556.jpg portal_557.jpg portal_558.jpg portal_559.jpg
    portal_560.jpg portal_561.jpg portal_562.jpg portal_563.jpg portal_564.jpg portal_565.jpg portal_566.jpg portal_567.jpg portal_568.jpg portal_569.jpg
    portal_570.jpg portal_571.jpg portal_572.jpg portal_573.jpg portal_574.jpg portal_575.jpg portal_576.jpg portal_577.jpg portal_578.jpg portal_579.jpg
    portal_580.jpg portal_581.jpg portal_582.jpg portal_583.jpg portal_584.jpg portal_585.jpg portal_586.jpg portal_587.jpg portal_588.jpg portal_589.jpg
    portal_590.jpg portal_591.jpg portal_592.jpg portal_593.jpg portal_594.jpg portal_595.jpg portal_596.jpg portal_597.jpg portal_598.jpg portal_599.jpg
    portal_600.jpg
)
