def test_call_reaches_engine_with_lengths(sim):
    mod, engine = sim
    assert mod.nodeattr("N1", "P") == 4.5
    assert engine.calls() == [{"entry": "NodeValbyID", "args": ["N1", "P"], "lens": [2, 1]}]
